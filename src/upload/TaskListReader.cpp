#include "upload/TaskListReader.h"

#include "link/DeviceLink.h"
#include "upload/TaskListCodec.h"

#include <QPointer>

namespace lmk {

TaskListReader::TaskListReader(DeviceLink &link, QObject *parent) : QObject(parent), m_link(link) {}

TaskListReader::~TaskListReader() = default;

void TaskListReader::read(const quint8 *p, int n) {
    // Decoded whole, then handed over entry by entry; nothing runs in
    // between, so a list is never read inside another.
    const auto entries = upload::decodeTaskList(p, n);
    if (!entries)
        return;
    ++m_generation;
    m_entries.clear();
    emit listCleared();
    for (const QString &e : *entries) {
        m_entries << e;
        emit entryAdded(e);
    }
}

} // namespace lmk
