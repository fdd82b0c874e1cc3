// The lines queue's life and its single lines: created on first use, added, read, replaced,
// deleted, counted, and read back as one text.
#include "text/corvex.h"
#include "text/lines/lines_support.h"

using corvex_detail::InsertLine;
using corvex_detail::MakeLine;
using corvex_detail::TextOf;

// Once this returns, Lines points to a queue, newly made or emptied. The split methods call it
// first and then insert through Lines without a null check.
void Corvex::FreeLines() {
  if (!Lines) {
    Lines = std::make_unique<CorvexLines>();
    return;
  }
  Lines->Free();
}

// A queue not yet created counts as 0 lines, so the range checks against Records() also keep the
// code from using a null Lines.
int Corvex::Records() { return Lines ? Lines->Records() : 0; }

void Corvex::AddLine(int pLineNumber, std::string_view pValue) {
  if (!Lines) FreeLines();
  InsertLine(*Lines, MakeLine(pValue), pLineNumber);
}

void Corvex::AddLine(std::string_view pValue) { AddLine(INT_MAX, pValue); }

std::string Corvex::GetLine(int pLineNumber) {
  if (pLineNumber < 1 || pLineNumber > Records()) return {};
  return std::string(TextOf(Lines->At(pLineNumber)));
}

void Corvex::SetLine(int pLineNumber, std::string_view pValue) {
  if (pLineNumber < 1 || pLineNumber > Records()) {
    AddLine(pLineNumber, pValue);
    return;
  }
  CorvexLine& line = Lines->At(pLineNumber);
  // The quote mark is read first and handed to the new line; otherwise Join with pAlwaysQuote 2
  // would stop quoting a line after its text was replaced.
  std::uint8_t quoted = line.Quoted;
  line = MakeLine(pValue, quoted);
}

void Corvex::SetLine(int pLineNumber, const Corvex& pValue) {
  SetLine(pLineNumber, pValue.UsedBytes());
}

void Corvex::SetLineFromValue(int pLineNumber) { SetLine(pLineNumber, UsedBytes()); }

// Answers 0 when the line went and 1 when there is no such line.
int Corvex::DeleteLine(int pLineNumber) {
  if (pLineNumber < 1 || pLineNumber > Records()) return 1;
  Lines->Delete(pLineNumber);
  return 0;
}

std::string Corvex::GetLines(int pFromLineNumber, int pToLineNumber, std::string_view pSeparator) {
  int last = Records();
  // An end of 0 means the last line. If the start then lies past the end, the loop does not run
  // and the text is empty.
  if (pToLineNumber == 0 || pToLineNumber > last) pToLineNumber = last;
  if (pFromLineNumber < 1) pFromLineNumber = 1;
  std::string lines;
  for (int n = pFromLineNumber; n <= pToLineNumber; ++n) {
    if (n > pFromLineNumber) lines.append(pSeparator);
    lines.append(TextOf(Lines->At(n)));
  }
  return lines;
}

void Corvex::CopyLinesFrom(const Corvex& other, int at) {
  // Copying a queue into itself would add to the very lines being walked, so it is left alone.
  if (!other.Lines || other.Lines.get() == Lines.get()) return;
  if (!Lines) FreeLines();
  for (int n = 1; n <= other.Lines->Records(); ++n) {
    Lines->Buffer = other.Lines->At(n);
    // The target moves on with n so the lines keep their order: two lines copied at 3 are added at
    // 3 and then 4. Going to 3 each time would reverse them.
    Lines->Add(at + n - 1);
  }
}
