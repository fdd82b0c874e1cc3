// A wait of the calling thread that keeps running the messages other threads send it, as every
// wait of a window thread must: the thread it waits for may send to it meanwhile.
#pragma once

#include <functional>
#include <memory>

class ThreadQueue;

class SentMessageWait {
 public:
  // Made on the thread that will wait.
  SentMessageWait();
  ~SentMessageWait();
  // The waiting thread only: returns once `done` answers true (it is asked again after each
  // Wake and each message run).
  void Until(const std::function<bool()>& done);
  // Any thread, after making `done` true.
  void Wake();

 private:
  std::shared_ptr<ThreadQueue> queue_;
};
