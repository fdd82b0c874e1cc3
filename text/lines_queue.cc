// The lines queue's life: created on first use, emptied, counted.
#include "text/corvex.h"

void Corvex::FreeLines() {
  if (!Lines) {
    Lines = std::make_unique<CorvexLines>();
    return;
  }
  Lines->Free();
}

int Corvex::Records() { return Lines ? Lines->Records() : 0; }
