// Loads a 50 MB, one-million-line text into the main window's text pane, washes it from the
// window with a 20-pair script (which refills the pane), and prints both times, their ratio
// and the peak resident memory against the file's size.
//
// The two are measured side by side in rounds (load, wash, load, wash, ...), and the fastest of
// each is compared, so that other work on the machine disturbs the ratio as little as it can.
//
//   window_bench [--lines N] [--rounds R]     (offscreen unless QT_QPA_PLATFORM says otherwise)

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/ModalHooks.h"
#include "ui/TextPane.h"
#include "ui/UnitMain.h"
#include "ui/UnitResult.h"

namespace {

// Legacy HTML-like lines of about 50 bytes on average, line break included.
std::string makeText(int lines) {
    static const char* const kWords[] = {"<td class=\"cell\">", "</td>", "<font color=red>", "</font>", "&nbsp;",
                                         "value", "legacy", "<br>", "<b>", "</b>", "data", "misplaced"};
    std::string text;
    text.reserve(std::size_t(lines) * 52);
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < lines; ++i) {
        const std::size_t target = 18 + next() % 41;
        const std::size_t start = text.size();
        while (text.size() - start < target) {
            text += kWords[next() % std::size(kWords)];
            text += ' ';
        }
        text += std::to_string(i);
        text += "\r\n";
    }
    return text;
}

const char* const kScript =
    "<font color=red>\n<span class=\"warn\">\n</font>\n</span>\n<br>\n<br/>\n<b>\n<strong>\n</b>\n</strong>\n"
    "&nbsp;\n \nlegacy\ncurrent\nmisplaced\nplaced\nvalue\nVALUE\n<td class=\"cell\">\n<td>\n"
    "not-there-1\nx\nnot-there-2\nx\nnot-there-3\nx\nnot-there-4\nx\nnot-there-5\nx\n"
    "not-there-6\nx\nnot-there-7\nx\nnot-there-8\nx\nnot-there-9\nx\nnot-there-10\nx\n";

double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int lines = 1000000;
    int rounds = 5;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf("--lines"); at >= 0 && at + 1 < args.size()) lines = args[at + 1].toInt();
    if (const qsizetype at = args.indexOf("--rounds"); at >= 0 && at + 1 < args.size()) rounds = args[at + 1].toInt();

    QTemporaryDir dir;
    const QString path = dir.filePath("big.html");
    {
        const std::string text = makeText(lines);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    const double fileMiB = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    const double baselineMiB = residentMiB();

    // Boxes are logged, not shown: the run must not wait for a user.
    ostrelvane::ui::ModalHooks::setRecording(true);
    FormMain = new TFormMain();
    FormResult = new TFormResult(FormMain);
    FormMain->show();
    QApplication::processEvents();
    FormMain->Memo_Script->setPlainText(QString::fromLatin1(kScript));
    FormMain->ResultPage1->trigger();  // the short message instead of the Result Page

    double loadSeconds = 1e9;
    double washSeconds = 1e9;
    double afterLoadMiB = 0;
    double loadPeakMiB = 0;
    double runPeakMiB = 0;
    bool washed = true;
    int paneLines = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        FormMain->OpenHandleTXT(path);
        QApplication::processEvents();
        loadSeconds = std::min(loadSeconds, clock.nsecsElapsed() / 1e9);
        if (round == 0) {
            afterLoadMiB = residentMiB();
            loadPeakMiB = peakResidentMiB();
        }

        clock.restart();
        FormMain->Wash->trigger();
        QApplication::processEvents();
        washSeconds = std::min(washSeconds, clock.nsecsElapsed() / 1e9);
        if (round == 0) runPeakMiB = peakResidentMiB();

        const auto shown = ostrelvane::ui::ModalHooks::takeShown();
        washed = washed && shown.size() == 1 && shown[0].text == QStringLiteral("Wash process ready.");
        paneLines = FormMain->Memo_Text->document()->blockCount() - 1;
        std::fprintf(stderr, "round %d: load %.3f s, wash + refill %.3f s\n", round + 1, loadSeconds, washSeconds);
    }
    const double peakMiB = peakResidentMiB();

    std::printf("file:              %.1f MiB, %d lines\n", fileMiB, lines);
    std::printf("load into pane:    %.3f s (fastest of %d)\n", loadSeconds, rounds);
    std::printf("wash + refill:     %.3f s (fastest of %d)\n", washSeconds, rounds);
    std::printf("ratio:             %.2f (limit 1.50)\n", washSeconds / loadSeconds);
    std::printf("peak resident:     %.0f MiB = %.2f x file (limit 8) for the first load, wash and refill\n",
                runPeakMiB, runPeakMiB / fileMiB);
    std::printf("  resident before the window %.0f MiB; after the load %.0f MiB (peak %.0f MiB)\n", baselineMiB,
                afterLoadMiB, loadPeakMiB);
    std::printf("  peak over all rounds %.0f MiB = %.2f x file (later loads keep the lists of the run before)\n",
                peakMiB, peakMiB / fileMiB);
    std::printf("wash ended well:   %s, pane lines %d\n", washed ? "yes" : "NO", paneLines);
    delete FormMain;
    return washed && paneLines == lines ? 0 : 1;
}
