/*
 * Builds and parses the hand-off message. encode puts the UTF-8 path behind its big-endian length,
 * and Reader rebuilds one message from pieces of any size. Reader uses one buffer for two phases,
 * header then path. Once it reaches Complete or Invalid, feed changes nothing.
 */
#include "app/HandoffMessage.h"

#include <QDir>
#include <QStringDecoder>
#include <QtEndian>

namespace ostrelvane::handoff {

std::optional<QByteArray> encode(const QString& absolutePath) {
    const QByteArray path = absolutePath.toUtf8();
    // For "/tmp/a" the message is ten bytes: 00 00 00 06, then the six path bytes.
    if (path.isEmpty() || path.size() > qsizetype(kMaxPathBytes)) return std::nullopt;
    QByteArray message(kHeaderBytes, '\0');
    qToBigEndian(quint32(path.size()), message.data());
    message += path;
    return message;
}

qsizetype Reader::bytesWanted() const {
    if (m_state != State::Incomplete) return 0;
    const qsizetype total = m_haveHeader ? qsizetype(m_pathBytes) : kHeaderBytes;
    // The buffer is cleared after the header, so in either phase this is the target minus what is
    // already gathered.
    return total - m_buffer.size();
}

Reader::State Reader::feed(QByteArrayView bytes) {
    while (m_state == State::Incomplete && !bytes.isEmpty()) {
        const qsizetype take = qMin(bytesWanted(), bytes.size());
        m_buffer.append(bytes.first(take));
        bytes = bytes.sliced(take);
        // Bytes left in the chunk after the header stay in the loop and count toward the path.
        if (bytesWanted() == 0) m_state = m_haveHeader ? finishPath() : finishHeader();
    }
    return m_state;
}

Reader::State Reader::finishHeader() {
    m_pathBytes = qFromBigEndian<quint32>(m_buffer.constData());
    m_buffer.clear();
    m_haveHeader = true;
    // An empty path names nothing, and no real path comes near the maximum: either is garbage.
    if (m_pathBytes == 0 || m_pathBytes > kMaxPathBytes) return State::Invalid;
    m_buffer.reserve(m_pathBytes);
    return State::Incomplete;
}

Reader::State Reader::finishPath() {
    // A path holds no zero byte; and a relative one would be resolved against the wrong folder.
    if (m_buffer.contains('\0')) return State::Invalid;
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString path = utf8.decode(m_buffer);
    if (utf8.hasError() || !QDir::isAbsolutePath(path)) return State::Invalid;
    m_path = std::move(path);
    m_buffer.clear();
    return State::Complete;
}

}  // namespace ostrelvane::handoff
