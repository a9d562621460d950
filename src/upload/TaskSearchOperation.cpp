#include "upload/TaskSearchOperation.h"

#include "link/DeviceLink.h"
#include "link/Exchange.h"
#include "upload/TaskListReader.h"

#include <QPointer>
#include "upload/TaskListCodec.h"

namespace lmk {

namespace {
SearchResult ended(SearchOutcome outcome) {
    SearchResult r;
    r.outcome = outcome;
    return r;
}
} // namespace

TaskSearchOperation::TaskSearchOperation(DeviceLink &link, QObject *parent)
    : QObject(parent), m_link(link) {}

SearchResult TaskSearchOperation::run(bool bootActive) {
    if (!bootActive)
        return ended(SearchOutcome::BootloaderNotActive);
    if (!m_link.hasTransport())
        return ended(SearchOutcome::NoConnection);
    Exchange exchange(m_link, QStringLiteral("Search"));
    if (!exchange.claimed()) {
        SearchResult r = ended(SearchOutcome::Busy);
        r.busyWith = exchange.refusedBy();
        return r;
    }
    emit started();

    // The list is known by its code; status words do not end the wait.
    QPointer<TaskListReader> reader = m_reader;
    exchange.sink.taskList = [reader](const quint8 *p, int n) {
        if (reader)
            reader->read(p, n);
    };
    exchange.startReplyTimer(kReplyMs);
    if (exchange.send(QByteArray(1, char(upload::kTaskListCommand))))
        exchange.waitWhile([] { return true; });
    exchange.stopReplyTimer();
    emit finished();
    SearchResult r = ended(SearchOutcome::Finished);
    r.end = exchange.end();
    r.code = exchange.result().code;
    return r;
}

} // namespace lmk
