/*
 * Runs a procedure's reports from their stored entries: opening picks the output and starts the
 * first page, printing a detail breaks the page when it would not fit, and closing writes the
 * footer and releases the output. A report's handle and line count live in the definition's data
 * area, not in the engine, so a fresh engine can carry on a report another one opened. Bytes go
 * through write(), to a file or to the printer loop that consults the fault handler. Failed writes
 * are kept in last_error_, which each public statement clears first, while malformed structures
 * throw RunTimeError.
 */
#include "print/report_engine.h"

#include <algorithm>
#include <string>

#include "frame/runtime.h"
#include "print/printer_error_prompt.h"
#include "screen/picture.h"
#include "screen/run_time_error.h"

namespace sk {
namespace {

// Low byte first: 34 12 reads as 0x1234.
std::uint32_t get_le(std::span<const std::uint8_t> b) {
  std::uint32_t v = 0;
  for (std::size_t i = b.size(); i-- > 0;) v = v << 8 | b[i];
  return v;
}

// Writes as many low bytes as the span holds and drops the rest, so a 16-bit counter at 0xFFFF
// plus 1 becomes 0.
void put_le(std::span<std::uint8_t> b, std::uint32_t v) {
  for (std::uint8_t& x : b) {
    x = static_cast<std::uint8_t>(v & 0xFF);
    v >>= 8;
  }
}

// The storage of a variable a report names: a member of GLOBAL_RECORD, or a local numeric
// (16- or 32-bit) or string variable.
std::span<std::uint8_t> storage(Definition& def, GlobalRecord& globals, Ref ref) {
  if (ref & kGlobalBit) {
    auto m = globals.member(ref);
    if (m.empty()) throw RunTimeError(error::kVirtualMemory, "a report names an unknown global");
    return m;
  }
  const std::uint32_t at = def.data_offset(ref + ebyte::kStorage);
  std::size_t width = 0;
  switch (def.u8(ref)) {
    case entry::kIntVar: width = 2; break;
    case entry::kLongVar: width = 4; break;
    case entry::kStringVar: width = def.u8(ref + ebyte::kStringLength); break;
    default:
      throw RunTimeError(error::kVirtualMemory, "a report names an entry that is no variable");
  }
  if (at + width > def.data.size())
    throw RunTimeError(error::kVirtualMemory, "a variable lies outside the data area");
  return {def.data.data() + at, width};
}

std::span<std::uint8_t> data_span(Definition& def, std::uint32_t at, std::size_t n) {
  if (at + n > def.data.size())
    throw RunTimeError(error::kVirtualMemory, "a report structure lies outside the data area");
  return {def.data.data() + at, n};
}

std::string trimmed(std::string s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Stored size of an entry that may follow a report entry in a descriptor; 0 for a kind that
// cannot be sized (the walk stops there).
std::size_t pool_entry_size(const Definition& def, std::size_t at) {
  // last_report_of() steps by these sizes, so a wrong one would make it read an entry kind from
  // the middle of an entry. Pictures and string constants vary: a picture of length 6 takes 12
  // bytes after its head.
  switch (def.u8(at)) {
    case entry::kReport: return report::kReportSize;
    case entry::kDetail: return report::kDetailSize;
    case entry::kStringVar: return 5;
    case entry::kPictureStringVar: return 6;
    case entry::kPicture: return ebyte::kPictureTokens + 2u * def.u8(at + ebyte::kPictureLength);
    case entry::kIntVar:
    case entry::kLongVar: return 4;
    case entry::kByteConst: return 2;
    case entry::kWordConst: return 3;
    case entry::kStringConst: return ebyte::kConstChars + def.u8(at + ebyte::kConstLength);
    default: return 0;
  }
}

}  // namespace

struct ReportEngine::Report {
  Ref line = kNoRef, page = kNoRef, device = kNoRef;
  int page_length = 0;
  Ref header = kNoRef, footer = kNoRef;
  std::uint32_t state = 0;
  Ref at = 0;
};

struct ReportEngine::Detail {
  std::uint32_t image = 0;
  Ref report = kNoRef;
  int lines = 0;
  std::size_t length = 0;
};

ReportEngine::Report ReportEngine::report_at(Ref at) const {
  const Definition& d = t_.def;
  if (at == kNoRef || d.u8(at) != entry::kReport)
    throw RunTimeError(error::kVirtualMemory, "not a report entry");
  Report r{d.u16(at + report::kLineVar),       d.u16(at + report::kPageVar),
           d.u16(at + report::kDeviceVar),     d.u8(at + report::kPageLength),
           d.u16(at + report::kHeader),        d.u16(at + report::kFooter),
           d.data_offset(at + report::kState), at};
  // Called for its bounds check alone: handle() and lines_on_page() index the state bytes
  // directly.
  data_span(t_.def, r.state, report::kStateSize);
  return r;
}

ReportEngine::Detail ReportEngine::detail_at(Ref at) const {
  const Definition& d = t_.def;
  if (at == kNoRef || d.u8(at) != entry::kDetail)
    throw RunTimeError(error::kVirtualMemory, "not a detail entry");
  Detail x{d.data_offset(at + report::kImage), d.u16(at + report::kOwner),
           d.u16(at + report::kLines), d.u16(at + report::kImageLength)};
  data_span(t_.def, x.image, x.length);
  return x;
}

std::uint16_t ReportEngine::handle(const Report& r) const {
  return static_cast<std::uint16_t>(t_.def.data[r.state] | t_.def.data[r.state + 1] << 8);
}
void ReportEngine::set_handle(const Report& r, std::uint16_t h) {
  put_le(data_span(t_.def, r.state, 2), h);
}
int ReportEngine::lines_on_page(const Report& r) const {
  return t_.def.data[r.state + 2] | t_.def.data[r.state + 3] << 8;
}
void ReportEngine::set_lines_on_page(const Report& r, int n) {
  put_le(data_span(t_.def, r.state + 2, 2), static_cast<std::uint32_t>(n));
}

void ReportEngine::set_line(const Report& r, int v) {
  if (r.line != kNoRef) put_le(storage(t_.def, t_.globals, r.line), static_cast<std::uint32_t>(v));
}
void ReportEngine::add_line(const Report& r, int n) {
  if (r.line == kNoRef) return;
  const auto s = storage(t_.def, t_.globals, r.line);
  put_le(s, get_le(s) + static_cast<std::uint32_t>(n));
}
void ReportEngine::set_page(const Report& r, int v) {
  if (r.page != kNoRef) put_le(storage(t_.def, t_.globals, r.page), static_cast<std::uint32_t>(v));
}

void ReportEngine::enter() {
  last_error_ = 0;
  starting_page_ = ending_page_ = false;
}

void ReportEngine::open_report(Ref report) {
  enter();
  open(report_at(report));
}

void ReportEngine::print(Ref detail) {
  enter();
  const Detail d = detail_at(detail);
  const Report r = report_at(d.report);
  if (handle(r) == report::kClosed) open(r);
  // With a page length of 60 and 58 lines used, a 2-line detail still fits and a 3-line one breaks
  // the page. Length 0 never breaks.
  if (r.page_length != 0 && lines_on_page(r) + d.lines > r.page_length) {
    if (lines_on_page(r) <= r.page_length) end_page(r);
    if (last_error_) return;
    start_page(r);
    if (last_error_) return;
  }
  // The counters move only after the whole image went out or the user chose to ignore the fault.
  if (!write_image(r, d)) return;
  add_line(r, d.lines);
  set_lines_on_page(r, lines_on_page(r) + d.lines);
}

void ReportEngine::close_report(Ref report) {
  enter();
  const Report r = report_at(report);
  const std::uint16_t h = handle(r);
  if (h == report::kClosed) return;
  // The footer is written through the stored handle, so this comes before the handle is reset.
  end_page(r);
  if (h == report::kPrinterHandle) {
    t_.printer.set_raw(false);
  } else if (t_.files) {
    t_.files->close(h);
  }
  set_handle(r, report::kClosed);
  // Only a report on the printer can end the job; h still holds the handle that has just been
  // reset.
  if (h == report::kPrinterHandle && last_report_of(t_.def, r.at)) hand_over_job();
}

void ReportEngine::open(const Report& r) {
  if (handle(r) != report::kClosed) return;
  set_lines_on_page(r, 0);
  const std::uint16_t h = choose_output(r);
  // Stored before start_page(), because the header's bytes go to whatever handle the state names.
  set_handle(r, h);
  if (h == report::kPrinterHandle) t_.printer.set_raw(true);
  set_line(r, 1);
  // start_page() adds 1, so the first page is numbered 1.
  set_page(r, 0);
  start_page(r);
}

// Decides between file and printer from the device name: NAME creates the file, +NAME appends to
// it, falling back to create() when it cannot be opened for appending. A return of kPrinterHandle
// can therefore go along with an error in last_error_.
std::uint16_t ReportEngine::choose_output(const Report& r) {
  if (r.device == kNoRef) return report::kPrinterHandle;
  const auto chars = storage(t_.def, t_.globals, r.device);
  std::string text(chars.begin(), chars.end());
  // With nothing but blanks, find_last_not_of() gives npos, and npos + 1 wraps to 0, so the whole
  // text goes.
  text.erase(text.find_last_not_of(' ') + 1);
  const bool append = text.starts_with('+');
  const std::string name = trimmed(append ? text.substr(1) : text);
  // A name is only ever a plain file; an empty one, or one that will not open, leaves the
  // report on the printer.
  int error = report::kPathNotFound;
  if (!name.empty() && t_.files) {
    if (append) {
      const FileOpen f = t_.files->open_append(name);
      if (f.handle >= 0) return static_cast<std::uint16_t>(f.handle);
    }
    const FileOpen f = t_.files->create(name);
    if (f.handle >= 0) return static_cast<std::uint16_t>(f.handle);
    error = f.error;
  }
  last_error_ = static_cast<std::uint16_t>(error);
  return report::kPrinterHandle;
}

void ReportEngine::start_page(const Report& r) {
  if (starting_page_) return;
  starting_page_ = true;
  if (r.page != kNoRef) {
    const auto s = storage(t_.def, t_.globals, r.page);
    put_le(s, get_le(s) + 1);
  }
  set_line(r, 1);
  if (r.header != kNoRef) {
    const Detail h = detail_at(r.header);
    // After a 4-line header the line variable stands at 5; if the header fails it stays at 1.
    if (write_image(r, h)) set_line(r, h.lines + 1);
  }
  // Header lines are not counted, so the page length measures what comes after the header.
  set_lines_on_page(r, 0);
  starting_page_ = false;
}

void ReportEngine::end_page(const Report& r) {
  if (r.footer == kNoRef || ending_page_) return;
  ending_page_ = true;
  const Detail f = detail_at(r.footer);
  const int on_page = lines_on_page(r);
  // Line feeds that bring the footer to the foot of the page: 55 of 60 lines used gives 5. An
  // unlimited or overfull page gets none.
  const int fill = r.page_length != 0 && on_page <= r.page_length ? r.page_length - on_page : 0;
  add_line(r, fill);
  static constexpr std::uint8_t kCr[] = {13}, kLf[] = {10};
  const std::uint16_t h = handle(r);
  bool ok = write(h, kCr);
  for (int i = 0; ok && i < fill; ++i) ok = write(h, kLf);
  if (ok && write_image(r, f)) {
    add_line(r, f.lines);
    set_lines_on_page(r, on_page + fill + f.lines);
  }
  ending_page_ = false;
}

bool ReportEngine::write_image(const Report& r, const Detail& d) {
  return write(handle(r), data_span(t_.def, d.image, d.length));
}

bool ReportEngine::write(std::uint16_t h, std::span<const std::uint8_t> bytes) {
  if (h == report::kPrinterHandle) return write_to_printer(bytes);
  if (!t_.files) {
    last_error_ = report::kInvalidHandle;
    return false;
  }
  const FileWrite w = t_.files->write(h, bytes);
  if (w.error) {
    last_error_ = static_cast<std::uint16_t>(w.error);
    return false;
  }
  if (w.accepted < bytes.size()) {
    last_error_ = report::kShortWrite;
    return false;
  }
  return true;
}

// Turns the user's answer into a decision for the caller's loop: true repeats the attempt, false
// ends it, with failed set only for Fail. Without a handler the answer counts as Fail. Fault 2 is
// recorded as 21.
bool ReportEngine::retry_after(int fault, bool& failed) {
  const FaultChoice c = t_.on_fault ? t_.on_fault(fault) : FaultChoice::Fail;
  switch (c) {
    case FaultChoice::Retry: return true;
    case FaultChoice::Abort: throw ProgramExit{0};
    case FaultChoice::Fail:
      last_error_ = static_cast<std::uint16_t>(report::kCriticalErrorBase + fault);
      failed = true;
      return false;
    case FaultChoice::Ignore: return false;
  }
  return false;
}

bool ReportEngine::write_to_printer(std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  for (;;) {
    const PrinterWrite w = t_.printer.write(bytes.subspan(done));
    done += std::min(w.accepted, bytes.size() - done);
    if (w.fault == kNoFault) {
      if (done == bytes.size()) return true;
      last_error_ = report::kShortWrite;
      return false;
    }
    // Retry goes on from the first byte the device did not take.
    bool failed = false;
    // Ignore counts as success: the bytes not yet taken are dropped and the report carries on. Of
    // 80 bytes with 30 taken, Retry sends the last 50.
    if (!retry_after(w.fault, failed)) return !failed;
  }
}

void ReportEngine::hand_over_job() {
  for (;;) {
    const int f = t_.printer.end_of_job();
    if (f == kNoFault) return;
    bool failed = false;
    // Ignore and Fail end alike here: the job is abandoned.
    if (!retry_after(f, failed)) {
      t_.printer.abandon_job();
      return;
    }
  }
}

// Walks the entries after this one by their sizes. An entry kind without a size ends the walk, and
// the report then counts as the last.
bool last_report_of(const Definition& def, Ref report) {
  std::size_t at = report + report::kReportSize;
  while (at < def.descriptor.size()) {
    if (def.u8(at) == entry::kReport) return false;
    const std::size_t n = pool_entry_size(def, at);
    if (n == 0) break;
    at += n;
  }
  return true;
}

// The characters go straight into the detail's image, so the next print() of that detail sends
// them without any further step.
void assign_picture_item(Definition& def, Ref item, std::int32_t value) {
  if (def.u8(item) != entry::kPictureStringVar)
    throw RunTimeError(error::kVirtualMemory, "not a picture string item");
  const auto chars =
      format_picture(DefinitionReader(def), def.u16(item + report::kItemPicture), value);
  std::copy(chars.begin(), chars.end(),
            data_span(def, def.data_offset(item + report::kItemStorage), chars.size()).begin());
}

// The engine keeps references taken from rt, and its fault handler refers to rt itself, so it must
// not outlive it.
ReportEngine report_engine(Runtime& rt) {
  return ReportEngine(
      {rt.definition(), rt.global_record(), rt.platform().printer, rt.platform().files,
       [&rt](int fault) { return printer_error_prompt(rt.platform().console, rt.keys(), fault); }});
}

}  // namespace sk
