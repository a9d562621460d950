// What the window shows for each outcome of an operation: the operations
// report typed values only, the texts come from one table.
#include "link/Exchange.h"
#include "link/MessageTexts.h"
#include "texts/OutcomeTexts.h"

#include <QtTest>

using namespace lmk;

Q_DECLARE_METATYPE(lmk::UploadResult)
Q_DECLARE_METATYPE(lmk::SearchResult)
Q_DECLARE_METATYPE(lmk::ScanOutcome)
Q_DECLARE_METATYPE(lmk::TerminalProblem)

namespace {
UploadResult uploadResult(UploadOutcome outcome, ExchangeEnd end = ExchangeEnd::NoTransport) {
    UploadResult r;
    r.outcome = outcome;
    r.end = end;
    return r;
}
ScanOutcome scan(ScanEnd end, int missing = 0, int columns = 0) {
    ScanOutcome o;
    o.end = end;
    o.missingColumns = missing;
    o.columns = columns;
    return o;
}
TerminalProblem problem(TerminalRefusal refusal, ApField field = ApField::None,
                        const QString &value = QString(), const QStringList &characters = {}) {
    TerminalProblem p;
    p.refusal = refusal;
    p.field = field;
    p.value = value;
    p.characters = characters;
    return p;
}
} // namespace

class TstOutcomeTexts : public QObject {
    Q_OBJECT
private slots:
    void uploadTexts_data() {
        QTest::addColumn<UploadResult>("result");
        QTest::addColumn<QString>("text");
        QTest::newRow("not started") << uploadResult(UploadOutcome::NotStarted)
                                     << "No connection or file available!";
        QTest::newRow("declined") << uploadResult(UploadOutcome::Declined) << "";
        QTest::newRow("abandoned") << uploadResult(UploadOutcome::Abandoned) << "";
        QTest::newRow("no task ids") << uploadResult(UploadOutcome::NoTaskIds) << "No tasks found!";
        UploadResult tooLarge = uploadResult(UploadOutcome::IdTooLarge);
        tooLarge.tooLargeId = QStringLiteral("1FFFF");
        QTest::newRow("id too large")
            << tooLarge << "Task id 1FFFF is larger than FFFF and cannot be sent: nothing loaded!";
        QTest::newRow("completed") << uploadResult(UploadOutcome::Completed, ExchangeEnd::Status)
                                   << "File transfer finished successfully!";
        QTest::newRow("refused") << uploadResult(UploadOutcome::Refused, ExchangeEnd::Status)
                                 << "Exception caused by device driver!";
        QTest::newRow("timeout") << uploadResult(UploadOutcome::Ended, ExchangeEnd::Timeout)
                                 << "Timeout: Device doesn't respond!";
        QTest::newRow("link lost") << uploadResult(UploadOutcome::Ended, ExchangeEnd::LinkLost)
                                   << "File cannot be loaded into LMK!";
        QTest::newRow("unexpected") << uploadResult(UploadOutcome::Ended, ExchangeEnd::Unexpected)
                                    << "File cannot be loaded into LMK!";
        UploadResult busy = uploadResult(UploadOutcome::Busy, ExchangeEnd::Busy);
        busy.busyWith = QStringLiteral("Scan");
        QTest::newRow("busy") << busy << operationBusyText(QStringLiteral("Scan"));
        UploadResult empty = uploadResult(UploadOutcome::Unreadable);
        empty.file = upload::checkUploadBytes(QByteArray(), QStringLiteral("/tmp/A.RPD"));
        QTest::newRow("empty file")
            << empty << "File \"/tmp/A.RPD\" is empty: there is nothing to load.";
        UploadResult unreadable = uploadResult(UploadOutcome::Unreadable);
        unreadable.file =
            upload::unreadableUploadFile(QStringLiteral("/tmp/B.RPD"), QStringLiteral("Permission denied"));
        QTest::newRow("unreadable file")
            << unreadable << "File \"/tmp/B.RPD\" cannot be read: Permission denied";
    }
    void uploadTexts() {
        QFETCH(UploadResult, result);
        QFETCH(QString, text);
        QCOMPARE(uploadText(result), text);
    }

    void searchTexts_data() {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");
        QTest::newRow("bootloader") << int(SearchOutcome::BootloaderNotActive)
                                    << "Bootloader not active!";
        QTest::newRow("no connection") << int(SearchOutcome::NoConnection)
                                       << "No connection or no file available!";
        QTest::newRow("finished") << int(SearchOutcome::Finished) << "Transfer finished!";
        QTest::newRow("busy") << int(SearchOutcome::Busy)
                              << operationBusyText(QStringLiteral("Upload"));
    }
    void searchTexts() {
        QFETCH(int, outcome);
        QFETCH(QString, text);
        SearchResult r;
        r.outcome = SearchOutcome(outcome);
        r.busyWith = QStringLiteral("Upload");
        QCOMPARE(searchText(r), text);
    }

    void scanTexts_data() {
        QTest::addColumn<ScanOutcome>("outcome");
        QTest::addColumn<QString>("text");
        QTest::newRow("complete") << scan(ScanEnd::Complete, 0, 800) << "All data received!";
        QTest::newRow("incomplete") << scan(ScanEnd::Incomplete, 9, 10)
                                    << "Scan incomplete: 9 of 10 columns missing!";
        QTest::newRow("refused") << scan(ScanEnd::Refused) << "Device doesn't respond!";
        QTest::newRow("data failure") << scan(ScanEnd::DataFailure) << "Device doesn't respond!";
        QTest::newRow("aborted") << scan(ScanEnd::Aborted) << "Device doesn't respond!";
        QTest::newRow("link lost") << scan(ScanEnd::LinkLost) << "Device doesn't respond!";
        QTest::newRow("timeout") << scan(ScanEnd::Timeout) << "Timeout: Device doesn't respond!";
        QTest::newRow("no connection") << scan(ScanEnd::NoConnection) << "No connection available!";
        ScanOutcome busy = scan(ScanEnd::Busy);
        busy.busyWith = QStringLiteral("Upload");
        QTest::newRow("busy") << busy << operationBusyText(QStringLiteral("Upload"));
        QTest::newRow("scan runs already") << scan(ScanEnd::Busy) << "";
    }
    void scanTexts() {
        QFETCH(ScanOutcome, outcome);
        QFETCH(QString, text);
        QCOMPARE(scanText(outcome), text);
    }

    void terminalProblemTexts_data() {
        QTest::addColumn<TerminalProblem>("problem");
        QTest::addColumn<QString>("text");
        QTest::newRow("no USB") << problem(TerminalRefusal::NoUsb) << "No USB connection available!";
        QTest::newRow("line too long") << problem(TerminalRefusal::LineTooLong)
                                       << "Line too long: at most 253 characters can be sent!";
        QTest::newRow("unsendable line")
            << problem(TerminalRefusal::LineUnsendable, ApField::None, "5 € Ω", {"€", "Ω"})
            << "Line not sent: the receiver cannot take the characters € Ω";
        TerminalProblem busy = problem(TerminalRefusal::Busy);
        busy.busyWith = QStringLiteral("Scan");
        QTest::newRow("busy") << busy << operationBusyText(QStringLiteral("Scan"));
        QTest::newRow("SSID short") << problem(TerminalRefusal::FieldTooShort, ApField::Ssid, "x")
                                    << "Name / SSID muss 10 Zeichen lang sein!";
        QTest::newRow("passkey short")
            << problem(TerminalRefusal::FieldTooShort, ApField::Passkey, "x")
            << "Passwort muss 22 Zeichen lang sein!";
        QTest::newRow("SSID long")
            << problem(TerminalRefusal::FieldTooLong, ApField::Ssid, "ABCDEFGHIJK")
            << "Name (SSID) \"ABCDEFGHIJK\" is longer than 10 characters: it would be cut!";
        QTest::newRow("passkey characters")
            << problem(TerminalRefusal::FieldCharacters, ApField::Passkey, "p", {"€", "CR"})
            << "Passkey \"p\" holds characters the WiFi module cannot take: € CR";
        QTest::newRow("channel") << problem(TerminalRefusal::FieldNotNumber, ApField::Channel, "13")
                                 << "The receiver reported channel \"13\", not a number from 0 to "
                                    "11: choose the channel!";
        QTest::newRow("power") << problem(TerminalRefusal::FieldNotNumber, ApField::Power, "abc")
                               << "The receiver reported TX-Power \"abc\", not a number from 0 to "
                                  "19: choose the power!";
    }
    void terminalProblemTexts() {
        QFETCH(TerminalProblem, problem);
        QFETCH(QString, text);
        QCOMPARE(terminalText(problem), text);
        QCOMPARE(lmk::terminalTexts(QList<TerminalProblem>{problem, problem}), (QStringList{text, text}));
        QCOMPARE(terminalText(std::nullopt), QString());
    }

    // The checks of "Set!" report what is wrong with each field; the texts
    // name it.
    void apFieldProblems() {
        QVERIFY(!apSsidProblem(QStringLiteral("LMK5x-0001")));
        QCOMPARE(terminalText(apSsidProblem(QStringLiteral("LMK5x-\r-01"))),
                 QStringLiteral("Name (SSID) \"LMK5x-\r-01\" holds characters the WiFi module "
                                "cannot take: CR"));
        QVERIFY(apPasskeyProblem(QStringLiteral("short"))->refusal == TerminalRefusal::FieldTooShort);
        QVERIFY(!apChannelProblem(QStringLiteral("11")));
        QCOMPARE(apPowerProblem(QStringLiteral("20"))->value, QStringLiteral("20"));
    }
};

QTEST_MAIN(TstOutcomeTexts)
#include "tst_outcometexts.moc"
