// Find in page: a Find starts a search for its text, each FindNext goes on with it. The results
// come through OnFindResult. Window thread.
#include "browser/control/host_command.h"

std::int32_t CEF_Class::Find(const Corvex& text, std::uint8_t forward, std::uint8_t matchCase) {
  ++_LastSearchIdentifier;
  _SearchTerm->SetValue(text);
  _OldSearch = 0;
  const std::int32_t identifier = FindNext(forward, matchCase);
  _OldSearch = 1;
  return identifier;
}

std::int32_t CEF_Class::Find(std::string_view text, std::uint8_t forward,
                             std::uint8_t matchCase) {
  Corvex term;
  term.SetValue(text, 1);
  return Find(term, forward, matchCase);
}

std::int32_t CEF_Class::FindNext(std::uint8_t forward, std::uint8_t matchCase) {
  return WithHost(*this, {"CEF_Class.FindNext"},
                  [&](std::unique_ptr<CEF_BrowserHostClass>& host) {
                    ++_LastSearchIdentifier;
                    host->Find(_LastSearchIdentifier, *_SearchTerm, forward, _OldSearch,
                               matchCase);
                    return _LastSearchIdentifier;
                  });
}

void CEF_Class::StopFind(std::uint8_t clearSelection) {
  WithHost(*this, {"CEF_Class.StopFind"}, [&](std::unique_ptr<CEF_BrowserHostClass>& host) {
    host->stop_finding(clearSelection);
  });
}
