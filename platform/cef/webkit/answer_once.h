// Callback tables of ours that carry one answer from the program back to the layer: the first
// cont or cancel answers; a table released without either answers as cancelled. The answer
// runs once, on the thread that gave it (or let the table go), so it posts what it does.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/cef/include/cef_callbacks.h"
#include "platform/cef/include/cef_resource_handler.h"
#include "platform/cef/ref_counted.h"
#include "platform/cef/strings.h"

namespace cef_webkit {

struct Credentials {
  std::u16string user;
  std::u16string password;
};

// What each table's cont carries.
template <typename Table>
struct ContValue;
template <>
struct ContValue<cef_callback_t> {
  using type = bool;  // always true
};
template <>
struct ContValue<cef_resource_read_callback_t> {
  using type = int;  // bytes read, 0 at the end, negative for an error
};
template <>
struct ContValue<cef_resource_skip_callback_t> {
  using type = std::int64_t;  // bytes skipped, negative for an error
};
template <>
struct ContValue<cef_auth_callback_t> {
  using type = Credentials;
};

template <typename Table>
class AnswerOnce : public cef_impl::CountedObject<Table, AnswerOnce<Table>> {
 public:
  using Value = typename ContValue<Table>::type;
  // Runs with the value of cont, or with none when cancelled.
  using Answer = std::function<void(std::optional<Value>)>;

  explicit AnswerOnce(Answer answer) : answer_(std::move(answer)) {
    Table* t = this->table();
    if constexpr (std::is_same_v<Table, cef_callback_t>) {
      t->cont = [](cef_callback_t* self) { Give(self, true); };
      t->cancel = [](cef_callback_t* self) { Give(self, std::nullopt); };
    } else if constexpr (std::is_same_v<Table, cef_auth_callback_t>) {
      t->cont = [](cef_auth_callback_t* self, const cef_string_t* user,
                   const cef_string_t* password) {
        Give(self, Credentials{std::u16string(cef_impl::View(user)),
                               std::u16string(cef_impl::View(password))});
      };
      t->cancel = [](cef_auth_callback_t* self) { Give(self, std::nullopt); };
    } else {
      t->cont = [](Table* self, Value value) { Give(self, value); };
    }
  }
  ~AnswerOnce() override { Deliver(std::nullopt); }

  // A new table with one reference, the callee's.
  static Table* Make(Answer answer) { return (new AnswerOnce(std::move(answer)))->Leak(); }

 private:
  static void Give(Table* table, std::optional<Value> value) {
    if (AnswerOnce* self = AnswerOnce::Ours(table)) self->Deliver(std::move(value));
  }
  void Deliver(std::optional<Value> value) {
    Answer answer;
    {
      std::scoped_lock lock(mutex_);
      answer = std::exchange(answer_, nullptr);
    }
    if (answer) answer(std::move(value));
  }

  std::mutex mutex_;
  Answer answer_;
};

}  // namespace cef_webkit
