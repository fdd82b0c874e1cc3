// The runtime's thread numbers: the process's first thread is 1, every other thread gets the
// next number the first time it asks. Cheap after the first call (a thread-local).
#pragma once

namespace runtime {

int ThreadNumber();

}  // namespace runtime
