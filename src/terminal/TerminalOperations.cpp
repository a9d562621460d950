#include "terminal/TerminalOperations.h"

#include "link/DeviceLink.h"
#include "link/Exchange.h"

namespace lmk {

namespace {
// Over USB, on the link thread: at once from there (lmkctl), posted from
// the window (after whatever the link thread runs now).
void sendOnLink(DeviceLink &link, const QByteArray &frame) {
    if (link.onLinkThread())
        link.sendUnasked(frame);
    else
        link.post([&link, frame] { link.sendUnasked(frame); });
}

TerminalProblem refusal(TerminalRefusal why) {
    TerminalProblem p;
    p.refusal = why;
    return p;
}

TerminalProblem busyProblem(const DeviceLink &link) {
    TerminalProblem p = refusal(TerminalRefusal::Busy);
    p.busyWith = link.runningOperation();
    return p;
}

QStringList listed(const QString &characters) {
    QStringList out;
    for (QChar c : characters)
        out << QString(c);
    return out;
}
} // namespace

std::optional<TerminalProblem> TerminalLineSender::send(const QString &line) {
    if (!m_link.usbOpen())
        return refusal(TerminalRefusal::NoUsb);
    if (const QString bad = unsendableCharacters(line); !bad.isEmpty()) {
        TerminalProblem p = refusal(TerminalRefusal::LineUnsendable);
        p.value = line;
        p.characters = listed(bad);
        return p;
    }
    const std::optional<QByteArray> frame = terminalLineFrame(toTerminalBytes(line));
    if (!frame)
        return refusal(TerminalRefusal::LineTooLong);
    if (m_link.exchangeRunning())
        return busyProblem(m_link);
    sendOnLink(m_link, *frame);
    return std::nullopt;
}

namespace {
std::optional<TerminalProblem> textProblem(const QString &text, int length, ApField field) {
    TerminalProblem p;
    p.refusal = TerminalRefusal::FieldTooShort;
    p.field = field;
    p.value = text;
    if (text.size() < length)
        return p;
    if (text.size() > length) {
        p.refusal = TerminalRefusal::FieldTooLong;
        return p;
    }
    // A line break would end the module's command line inside the value.
    p.characters = listed(unsendableCharacters(text));
    if (text.contains(QLatin1Char('\r')))
        p.characters << QStringLiteral("CR");
    if (text.contains(QLatin1Char('\n')))
        p.characters << QStringLiteral("LF");
    if (p.characters.isEmpty())
        return std::nullopt;
    p.refusal = TerminalRefusal::FieldCharacters;
    return p;
}

std::optional<TerminalProblem> numberProblem(const QString &text, int min, int max, ApField field) {
    if (apFieldNumber(text, min, max))
        return std::nullopt;
    TerminalProblem p;
    p.refusal = TerminalRefusal::FieldNotNumber;
    p.field = field;
    p.value = text;
    return p;
}
} // namespace

std::optional<TerminalProblem> apSsidProblem(const QString &ssid) {
    return textProblem(ssid, kSsidLength, ApField::Ssid);
}

std::optional<TerminalProblem> apPasskeyProblem(const QString &passkey) {
    return textProblem(passkey, kPasskeyLength, ApField::Passkey);
}

std::optional<TerminalProblem> apChannelProblem(const QString &channel) {
    return numberProblem(channel, kChannelMin, kChannelMax, ApField::Channel);
}

std::optional<TerminalProblem> apPowerProblem(const QString &power) {
    return numberProblem(power, kPowerMin, kPowerMax, ApField::Power);
}

QList<TerminalProblem> AccessPointSetter::check(const ApSettings &s) const {
    QList<TerminalProblem> problems;
    const auto add = [&problems](const std::optional<TerminalProblem> &p) {
        if (p)
            problems << *p;
    };
    add(apSsidProblem(s.ssid));
    add(apPasskeyProblem(s.passkey));
    if (!m_link.usbOpen())
        problems << refusal(TerminalRefusal::NoUsb);
    add(apChannelProblem(s.channel));
    add(apPowerProblem(s.power));
    return problems;
}

QList<TerminalProblem> AccessPointSetter::send(const ApSettings &s) {
    QList<TerminalProblem> problems = check(s);
    if (problems.isEmpty() && m_link.exchangeRunning())
        problems << busyProblem(m_link);
    if (problems.isEmpty())
        sendOnLink(m_link, apConfigFrame(s));
    return problems;
}

TerminalReceiver::TerminalReceiver(DeviceLink &link, TerminalChat &chat, QObject *context)
    : m_link(link), m_chat(chat) {
    // The text arrives on the context's thread (the page's: the window's).
    m_connection = QObject::connect(
        &m_link, &DeviceLink::terminalText, context ? context : &m_link,
        [this](const QList<QByteArray> &payloads, qint64 notShown) {
            receive(payloads, notShown);
            m_link.terminalTextTaken(); // the next list may come
        });
    // A list on its way to a receiver that went before this one was taken
    // by nobody.
    m_link.terminalTextTaken();
}

TerminalReceiver::~TerminalReceiver() { QObject::disconnect(m_connection); }

void TerminalReceiver::receive(const QList<QByteArray> &payloads, qint64 notShown) {
    // What was dropped came before the frames that follow it.
    if (notShown > 0 && textNotShown)
        textNotShown(notShown);
    // While the access-point answer is awaited, frame by frame (it is taken
    // the moment its 8 lines are complete); else the text of all in one.
    if (m_settingsPending) {
        for (const QByteArray &p : payloads)
            receive(reinterpret_cast<const quint8 *>(p.constData()), int(p.size()));
        return;
    }
    QString text;
    for (const QByteArray &p : payloads) {
        const auto *bytes = reinterpret_cast<const quint8 *>(p.constData());
        if (!p.isEmpty() && !isLineAcknowledgement(bytes, int(p.size())))
            text += fromTerminalBytes(p.constData(), int(p.size()));
    }
    if (!text.isEmpty())
        m_chat.appendText(text);
}

void TerminalReceiver::receive(const quint8 *payload, int length) {
    if (length <= 0 || payload == nullptr || isLineAcknowledgement(payload, length))
        return;
    m_chat.appendText(fromTerminalBytes(reinterpret_cast<const char *>(payload), length));
    fillIn();
}

bool TerminalReceiver::fillIn() {
    if (!m_settingsPending || m_chat.lineCount(kApAnswerLines) != kApAnswerLines ||
        !m_chat.endsWithLineBreak())
        return false;
    const std::optional<ApSettings> s = apSettingsFromLines(terminalLines(m_chat.chatText()));
    if (!s)
        return false;
    m_settingsPending = false;
    if (settingsReceived)
        settingsReceived(*s);
    m_chat.clearText();
    return true;
}

} // namespace lmk
