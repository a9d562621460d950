#pragma once
// What the "USB Terminal" page does with the receiver, without widgets, so
// that the page and lmkctl drive the same code:
//  - TerminalLineSender: one typed line as a terminal line frame over USB;
//  - AccessPointSetter: the checks of "Set!" and the 88-byte configuration
//    frame;
//  - TerminalReceiver: the terminal receive handler (acknowledgements
//    dropped, text appended) and the access-point fill-in step.
// None of them waits for a reply: the receiver's answers arrive as terminal
// text.

#include "terminal/TerminalFrames.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lmk {

class DeviceLink;

// Why a line or the access-point settings are not sent.
enum class TerminalRefusal {
    NoUsb,           // no USB connection
    LineTooLong,     // more than 253 characters
    LineUnsendable,  // characters outside Latin-1 (`characters`)
    Busy,            // another operation (`busyWith`) holds the link
    FieldTooShort,   // SSID or passkey shorter than its field
    FieldTooLong,    // longer than its field: it would be cut (`value`)
    FieldCharacters, // characters the WiFi module cannot take (`value`,
                     // `characters`; a line break as CR or LF)
    FieldNotNumber,  // channel or power not a number in its range (`value`)
};

enum class ApField { None, Ssid, Passkey, Channel, Power };

struct TerminalProblem {
    TerminalRefusal refusal = TerminalRefusal::NoUsb;
    ApField field = ApField::None;
    QString value;          // the field's value as it stands
    QStringList characters; // the characters that cannot be sent, one each
    QString busyWith;
    bool operator==(const TerminalProblem &) const = default;
};

// Each field's problem for "Set!"; nothing when the field can be sent as it is.
std::optional<TerminalProblem> apSsidProblem(const QString &ssid);
std::optional<TerminalProblem> apPasskeyProblem(const QString &passkey);
std::optional<TerminalProblem> apChannelProblem(const QString &channel);
std::optional<TerminalProblem> apPowerProblem(const QString &power);

class TerminalLineSender {
public:
    explicit TerminalLineSender(DeviceLink &link) : m_link(link) {}
    // Sends `line` (without its line end) over USB. Returns why not;
    // nothing when the frame went out. Nothing is sent without USB, for a
    // line of more than 253 characters or one with characters outside
    // Latin-1 (they have no byte: the receiver would get something else).
    std::optional<TerminalProblem> send(const QString &line);

private:
    DeviceLink &m_link;
};

class AccessPointSetter {
public:
    explicit AccessPointSetter(DeviceLink &link) : m_link(link) {}
    // The checks in their order (SSID, passkey, USB, channel, power), each
    // failing one with its problem; all are made every time. A text longer
    // than its field, one with characters outside Latin-1 or with a line
    // break, or a channel or power that is not a number in its range is
    // refused too: the frame would carry something else than the form shows.
    QList<TerminalProblem> check(const ApSettings &settings) const;
    // Checks, and when nothing failed sends the configuration frame in one
    // call of SendToDevice. Returns the problems; empty when sent.
    QList<TerminalProblem> send(const ApSettings &settings);

private:
    DeviceLink &m_link;
};

// The text the terminal shows: the page's memo, or a plain string in lmkctl.
class TerminalChat {
public:
    virtual ~TerminalChat() = default;
    // Appends at the very end and shows the end.
    virtual void appendText(const QString &text) = 0;
    virtual QString chatText() const = 0;
    virtual void clearText() = 0;
    // Number of lines as terminalLines() counts them, but at most
    // limit + 1: a memo can answer without copying its text.
    virtual int lineCount(int limit) const {
        return int(qMin(terminalLines(chatText()).size(), qsizetype(limit) + 1));
    }
    // The text ends with CR LF.
    virtual bool endsWithLineBreak() const { return lmk::endsWithLineBreak(chatText()); }
};

// A TerminalChat over a string.
class StringChat : public TerminalChat {
public:
    QString text;
    std::function<void(const QString &)> appended; // optional
    void appendText(const QString &t) override {
        text += t;
        if (appended)
            appended(t);
    }
    QString chatText() const override { return text; }
    void clearText() override { text.clear(); }
};

// Takes the link's terminal text (frames nobody asked for in terminal mode)
// for its lifetime.
class TerminalReceiver {
public:
    // `context`: whose thread handles the text (default: the link's).
    TerminalReceiver(DeviceLink &link, TerminalChat &chat, QObject *context = nullptr);
    ~TerminalReceiver();
    TerminalReceiver(const TerminalReceiver &) = delete;
    TerminalReceiver &operator=(const TerminalReceiver &) = delete;

    // One frame payload: a line acknowledgement is dropped, anything else is
    // appended as text, then the fill-in step runs.
    void receive(const quint8 *payload, int length);
    // Frames as the link gathers them, in order, and how many bytes came
    // that the link could not keep for the window (textNotShown).
    void receive(const QList<QByteArray> &payloads, qint64 notShown = 0);
    // The next 8 lines are the access-point settings (set by the page change).
    void setSettingsPending(bool on) { m_settingsPending = on; }
    bool settingsPending() const { return m_settingsPending; }
    // Fill-in step: while the settings are expected and the text holds exactly
    // 8 complete lines (the 8th with its line break), clears
    // that expectation, reports the settings and empties the text. True
    // when it filled.
    bool fillIn();

    // Called by the fill-in step with lines 1, 3, 5 and 7.
    std::function<void(const ApSettings &)> settingsReceived;
    // Bytes of terminal text that came faster than they could be shown and
    // were dropped (counted, in their place in the text).
    std::function<void(qint64 bytes)> textNotShown;

private:
    DeviceLink &m_link;
    TerminalChat &m_chat;
    QMetaObject::Connection m_connection;
    bool m_settingsPending = false;
};

} // namespace lmk
