/*
 * Normalizes UTF-16 text with ICU functions found at run time. NormalizeStringEntry looks up two
 * of them in a loaded module, stores them in shared atomics and hands out NormalizeString, which
 * calls through them. The entry must therefore be obtained first, and the module must stay loaded
 * while the function is in use.
 */
#include "platform/win32/normalization.h"

#include <unicode/unorm2.h>
#include <unicode/uvernum.h>

#include <atomic>
#include <string>

#include "platform/win32/errors.h"

namespace {

// The version comes from the ICU headers of the build, matching the suffix that Symbol adds to the
// names.
std::string library_file = "libicuuc.so." U_ICU_VERSION_SHORT;

using GetInstance = const UNormalizer2* (*)(const char* package, const char* name,
                                            UNormalization2Mode mode, UErrorCode* status);
using Normalize = int32_t (*)(const UNormalizer2* normalizer, const UChar* in, int32_t length,
                              UChar* out, int32_t capacity, UErrorCode* status);

std::atomic<GetInstance> get_instance{nullptr};
std::atomic<Normalize> normalize{nullptr};

// ICU's exported names carry its major version.
void* Symbol(HMODULE module, const char* name) {
  std::string versioned = std::string(name) + "_" U_ICU_VERSION_SHORT;
  return reinterpret_cast<void*>(GetProcAddress(module, versioned.c_str()));
}

// ICU serves two forms from one data set: "nfc" in decompose mode gives form D, "nfkc" gives KD.
// The instances belong to ICU and must not be closed.
const UNormalizer2* Normalizer(NORM_FORM form) {
  UErrorCode status = U_ZERO_ERROR;
  GetInstance get = get_instance.load();
  const UNormalizer2* normalizer = nullptr;
  switch (form) {
    case NormalizationC:
      normalizer = get(nullptr, "nfc", UNORM2_COMPOSE, &status);
      break;
    case NormalizationD:
      normalizer = get(nullptr, "nfc", UNORM2_DECOMPOSE, &status);
      break;
    case NormalizationKC:
      normalizer = get(nullptr, "nfkc", UNORM2_COMPOSE, &status);
      break;
    case NormalizationKD:
      normalizer = get(nullptr, "nfkc", UNORM2_DECOMPOSE, &status);
      break;
    default:
      return nullptr;
  }
  return U_SUCCESS(status) ? normalizer : nullptr;
}

// The position (0-based) of the first unpaired surrogate, or −1.
int UnpairedSurrogate(LPCWSTR in, int length) {
  for (int i = 0; i < length; ++i) {
    WCHAR u = in[i];
    // D83D DE00 is a pair and is skipped whole; DE00 D83D stops at 0, since a low half cannot come
    // first. A high half in the last place has no partner and is reported.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < length && in[i + 1] >= 0xDC00 &&
        in[i + 1] <= 0xDFFF) {
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      return i;
    }
  }
  return -1;
}

int NormalizeString(NORM_FORM form, LPCWSTR in, int length, LPWSTR out, int out_units) {
  const UNormalizer2* normalizer = Normalizer(form);
  if (normalizer == nullptr || in == nullptr || length < -1 || out_units < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (length == -1) {
    length = 0;
    while (in[length] != 0) ++length;
    // The terminator is part of the text: "ab" with length -1 is handled as 3 units.
    ++length;
  }
  // Cleared so that a caller can tell an empty result from a failure, as both answer 0.
  SetLastError(ERROR_SUCCESS);
  if (length == 0) return 0;
  int bad = UnpairedSurrogate(in, length);
  if (bad >= 0) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    // A bad unit at index 4 answers -4; at index 0 the answer is 0 and only the last error shows
    // it.
    return -bad;
  }
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed =
      normalize.load()(normalizer, in, length, out_units == 0 ? nullptr : out, out_units, &status);
  // With no room ICU reports an overflow beside the needed length, so this must come before the
  // status checks.
  if (out_units == 0) return needed;
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    // A result of 12 units for a buffer of 8 answers -12.
    return -needed;
  }
  if (U_FAILURE(status)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return needed;
}

}  // namespace

const char* NormalizationLibraryFile() { return library_file.c_str(); }

void SetNormalizationLibraryFileForTests(const char* file) { library_file = file; }

NormalizeStringFunction NormalizeStringEntry(HMODULE module) {
  auto get = reinterpret_cast<GetInstance>(Symbol(module, "unorm2_getInstance"));
  auto run = reinterpret_cast<Normalize>(Symbol(module, "unorm2_normalize"));
  if (get == nullptr || run == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  // Stored only when both were found, so a failed lookup leaves the earlier functions in place.
  get_instance = get;
  normalize = run;
  return NormalizeString;
}
