// A modal wait: the calling thread runs its own messages (sent and posted) until another thread
// says it is done, so a dialog shown elsewhere leaves the thread answering sends and keeping its
// windows' events meanwhile. Made and run on the waiting thread.
#pragma once

#include <memory>

namespace runtime {

class ModalWait {
 public:
  struct State;
  // Any thread, any number of times; the first call ends the wait. Copies share the wait.
  class Finisher {
   public:
    void operator()() const;

   private:
    friend class ModalWait;
    explicit Finisher(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
  };

  ModalWait();
  Finisher MakeFinisher() const { return Finisher(state_); }
  // Answers false when the thread was asked to quit first (the request is passed on to the loops
  // outside).
  bool Run();

 private:
  std::shared_ptr<State> state_;
};

}  // namespace runtime
