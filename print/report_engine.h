// The report engine: OPEN_REPORT, PRINT and CLOSE_REPORT over a procedure's stored report
// structures. A detail's text image is printed exactly as it stands; the engine adds only page
// control (page and line counters, the page header at a page's start, the page footer at its
// end, breaks by page length) and the choice of output: a named file when the report's device
// name says so, else the printer stream (handle 4), which stays open for the whole run. A
// device fault of the printer goes to the fault handler (the printer-error prompt), whose
// answer retries, ignores or fails the write, or ends the program.
#pragma once

#include <cstdint>
#include <functional>

#include "core/printer.h"
#include "core/report_files.h"
#include "frame/global_record.h"
#include "screen/definition.h"

namespace sk {

class Runtime;

// Layout of the stored report structures.
namespace report {
inline constexpr std::size_t kReportSize = 15;
inline constexpr std::size_t kDetailSize = 12;
inline constexpr std::size_t kStateSize = 4;  // the output handle, the lines on the page
// Byte offsets inside a report entry: the counter and device-name variables, the page length,
// the header and footer details, the 24-bit data offset of the state.
inline constexpr unsigned kLineVar = 1, kPageVar = 3, kDeviceVar = 5;
inline constexpr unsigned kPageLength = 7;
inline constexpr unsigned kHeader = 8, kFooter = 10;
inline constexpr unsigned kState = 12;
// Byte offsets inside a detail entry: the 24-bit data offset of its image, the owning report,
// the lines it moves down the page, the items that follow it, the image's length.
inline constexpr unsigned kImage = 1, kOwner = 4, kLines = 6, kItems = 8, kImageLength = 10;
// Byte offsets inside a picture string item: its 24-bit data offset, its picture.
inline constexpr unsigned kItemStorage = 1, kItemPicture = 4;
inline constexpr std::uint16_t kClosed = 0xFFFF;
inline constexpr std::uint16_t kPrinterHandle = 4;
// Error numbers: a write took fewer bytes than it was given; the operating system's numbers for
// a path not found and an invalid handle; a critical error's number is 19 plus its fault
// (21 not ready, 28 out of paper).
inline constexpr std::uint16_t kShortWrite = 5;
inline constexpr std::uint16_t kPathNotFound = 3;
inline constexpr std::uint16_t kInvalidHandle = 6;
inline constexpr std::uint16_t kCriticalErrorBase = 19;
}  // namespace report

enum class FaultChoice { Retry, Abort, Fail, Ignore };
using FaultHandler = std::function<FaultChoice(int fault)>;

// What the engine works on: the running procedure's definition, the globals its references
// may name, and the devices.
struct ReportTarget {
  Definition& def;
  GlobalRecord& globals;
  Printer& printer;
  ReportFiles* files = nullptr;
  FaultHandler on_fault;
};

class ReportEngine {
 public:
  explicit ReportEngine(ReportTarget target) : t_(std::move(target)) {}

  void open_report(Ref report);
  void print(Ref detail);
  void close_report(Ref report);

  // 0, or the error number the last statement ended with. The program never reads it.
  std::uint16_t last_error() const { return last_error_; }

 private:
  struct Report;
  struct Detail;
  Report report_at(Ref at) const;
  Detail detail_at(Ref at) const;

  void enter();
  void open(const Report& r);
  std::uint16_t choose_output(const Report& r);
  void start_page(const Report& r);
  void end_page(const Report& r);
  // Writes a detail's image; false when the write failed.
  bool write_image(const Report& r, const Detail& d);
  bool write(std::uint16_t handle, std::span<const std::uint8_t> bytes);
  bool write_to_printer(std::span<const std::uint8_t> bytes);
  void hand_over_job();
  // Asks the fault handler; true to try again. Fail records the error; Abort ends the program.
  bool retry_after(int fault, bool& failed);

  std::uint16_t handle(const Report& r) const;
  void set_handle(const Report& r, std::uint16_t h);
  int lines_on_page(const Report& r) const;
  void set_lines_on_page(const Report& r, int n);
  void add_line(const Report& r, int n);
  void set_line(const Report& r, int v);
  void set_page(const Report& r, int v);

  ReportTarget t_;
  std::uint16_t last_error_ = 0;
  bool starting_page_ = false, ending_page_ = false;
};

// The engine of the running procedure, with the printer-error prompt as its fault handler.
ReportEngine report_engine(Runtime& rt);

// Assigns a value to a picture string item (0x1C): the value is formatted through the item's
// picture into the detail's image, where it stays until the next assignment.
void assign_picture_item(Definition& def, Ref item, std::int32_t value);

// Whether no report entry follows this one in the descriptor: closing the last report of a
// procedure ends its print job.
bool last_report_of(const Definition& def, Ref report);

}  // namespace sk
