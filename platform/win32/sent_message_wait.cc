/*
 * Wraps the queue of the constructing thread; the shared pointer keeps it alive for a late Wake.
 */
#include "platform/win32/sent_message_wait.h"

#include "platform/win32/thread_queue.h"

SentMessageWait::SentMessageWait() : queue_(CurrentThreadQueueShared()) {}

SentMessageWait::~SentMessageWait() = default;

void SentMessageWait::Until(const std::function<bool()>& done) { queue_->WaitUntil(done); }

void SentMessageWait::Wake() { queue_->Wake(); }
