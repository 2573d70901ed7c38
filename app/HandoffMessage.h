#pragma once
// The one message a later start sends to the running instance: the path's length as four bytes
// (big-endian), then the path in UTF-8. The running instance answers with one acknowledgement
// byte once it has handled the path.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace ostrelvane::handoff {

inline constexpr qsizetype kHeaderBytes = 4;
inline constexpr quint32 kMaxPathBytes = 64 * 1024;
inline constexpr char kAcknowledgement = '\x06';

/// The message for an absolute path, or nothing when the path cannot be sent
/// (empty, longer than kMaxPathBytes in UTF-8).
std::optional<QByteArray> encode(const QString& absolutePath);

/// Takes a message in as many pieces as it arrives in. It asks for exactly the bytes it still
/// lacks, so it never takes in more than one message, and it rejects a bad header before the
/// path's bytes are waited for.
class Reader {
  public:
    enum class State { Incomplete, Complete, Invalid };

    /// How many more bytes the message needs; 0 once it is complete or invalid.
    qsizetype bytesWanted() const;
    /// Adds received bytes; at most bytesWanted() of them are used.
    State feed(QByteArrayView bytes);
    State state() const { return m_state; }
    /// The path, once complete.
    const QString& path() const { return m_path; }

  private:
    State finishHeader();
    State finishPath();

    QByteArray m_buffer;
    quint32 m_pathBytes = 0;
    bool m_haveHeader = false;
    State m_state = State::Incomplete;
    QString m_path;
};

}  // namespace ostrelvane::handoff
