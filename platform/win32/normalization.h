// Unicode normalisation as Windows' "Normaliz.dll" offers it, over ICU's common library loaded at
// run time: LoadLibraryA(NormalizationLibraryFile()), then NormalizeStringEntry of that module.
#pragma once

#include "platform/win32/library.h"
#include "platform/win32/types.h"

enum NORM_FORM {
  NormalizationOther = 0,
  NormalizationC = 1,
  NormalizationD = 2,
  NormalizationKC = 5,
  NormalizationKD = 6
};

// `length` −1: up to and including the terminator. `out_units` 0 answers an estimate of the size.
// On failure answers 0 or less with the last error: 122 with −(estimate) when the output is too
// small, 1113 with −(position) at an unpaired surrogate, 87 for a bad form or argument.
using NormalizeStringFunction = int (*)(NORM_FORM form, LPCWSTR in, int length, LPWSTR out,
                                        int out_units);

// The library file that stands for "Normaliz.dll".
const char* NormalizationLibraryFile();
// Points the stand-in at another file (for tests of a missing library).
void SetNormalizationLibraryFileForTests(const char* file);

// The module's "NormalizeString": null (last error 127) when it lacks ICU's functions.
NormalizeStringFunction NormalizeStringEntry(HMODULE module);
