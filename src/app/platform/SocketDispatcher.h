#pragma once
// The event loop of a thread that holds many sockets at once (the players' screens). On Linux its
// sockets are watched through epoll, so that one pass of the loop costs what is ready rather than
// what is open; elsewhere the toolkit's own loop is kept.
#include <QAbstractEventDispatcher>

namespace qv {

// A new event loop for a thread not started yet (QThread::setEventDispatcher takes it), or nullptr
// where the toolkit's own is kept.
QAbstractEventDispatcher* makeSocketEventDispatcher();

}  // namespace qv
