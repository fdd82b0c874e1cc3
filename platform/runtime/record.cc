/*
 * Finds a field of a record by number and answers questions about it. Numbers run from 1, depth
 * first: a group takes one, then its members take the next ones. Each query goes through Find, and
 * an unknown number gives an empty or zero answer.
 */
#include "platform/runtime/record.h"

namespace runtime {

RecordType::RecordType(std::initializer_list<FieldType> fields) : fields_(fields) {
  for (const FieldType& field : fields_) {
    // Reads the nested type's count now, so that type must be built first.
    count_ += 1 + (field.group != nullptr ? field.group->Fields() : 0);
  }
}

Group::Found Group::Find(int n) const {
  if (type_ == nullptr || n < 1) return {};
  int at = 1;
  for (const FieldType& field : type_->Direct()) {
    if (at == n) return {&field, record_};
    int members = field.group != nullptr ? field.group->Fields() : 0;
    // With a plain field, a group of two and another field, the group is 2 and its members 3 and
    // 4. Asking for 4 becomes 4 - 2 = 2 inside the group, in its first element.
    if (n <= at + members) return Group(field.group, field.element(record_, 1)).Find(n - at);
    at += 1 + members;
  }
  return {};
}

std::string_view Group::Name(int n) const {
  Found found = Find(n);
  return found.field != nullptr ? found.field->name : std::string_view{};
}

int Group::Elements(int n) const {
  Found found = Find(n);
  return found.field != nullptr ? found.field->elements : 0;
}

bool Group::IsGroup(int n) const {
  Found found = Find(n);
  return found.field != nullptr && found.field->group != nullptr;
}

bool Group::IsNumeric(int n) const {
  Found found = Find(n);
  return found.field != nullptr && found.field->numeric;
}

int Group::Members(int n) const {
  Found found = Find(n);
  return found.field != nullptr && found.field->group != nullptr ? found.field->group->Fields() : 0;
}

std::string Group::Text(int n, int element) const {
  Found found = Find(n);
  if (found.field == nullptr || found.field->text == nullptr) return {};
  if (element < 1 || element > found.field->elements) return {};
  return found.field->text(found.record, element);
}

Group Group::Nested(int n, int element) const {
  Found found = Find(n);
  if (found.field == nullptr || found.field->group == nullptr) return {};
  if (element < 1 || element > found.field->elements) return {};
  // Numbering starts again at 1 in the group returned, and this is how elements after the first
  // are reached.
  return Group(found.field->group, found.field->element(found.record, element));
}

}  // namespace runtime
