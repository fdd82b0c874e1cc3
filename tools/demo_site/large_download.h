// "/ftp/public/GlintraInstall.saf": a large binary made on the fly, with its length and a
// suggested file name, sent at a steady, limited rate so that progress shows and a download can be
// cancelled on the way.
#pragma once

#include <libsoup/soup.h>

#include <cstdint>

namespace demo_site {

inline constexpr std::uint64_t kLargeDownloadSize = 300ull << 20;
inline constexpr std::uint64_t kLargeDownloadBytesPerSecond = 5ull << 20;
inline constexpr int kLargeDownloadTickMs = 50;  // one block per tick at most
inline constexpr std::uint64_t kLargeDownloadBlock =
    kLargeDownloadBytesPerSecond * kLargeDownloadTickMs / 1000;

void AddLargeDownload(SoupServer* server);

}  // namespace demo_site
