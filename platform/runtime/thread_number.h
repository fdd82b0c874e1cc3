// The runtime's thread numbers: the process's first thread is 1, every other thread gets the
// next number the first time it asks. Cheap after the first call (a thread-local).
#pragma once

namespace runtime {

int ThreadNumber();

// For the thread starter: takes the next number now and hands it to the new thread, which
// adopts it before anything else runs there.
int ReserveThreadNumber();
void AdoptThreadNumber(int number);

}  // namespace runtime
