// The functions of web/page_calls.h, as an emscripten JS library: each passes the call on to the
// page object given to the module (Module.page, see page/program.js). The two waits suspend the
// program through Asyncify until the page calls back.
mergeInto(LibraryManager.library, {
  skdemo_page_start: function (tables) {
    Module.page.start(JSON.parse(UTF8ToString(tables)));
  },
  skdemo_page_setting: function (which) {
    return Module.page.setting(which);
  },
  skdemo_page_today: function () {
    return Module.page.today();
  },
  skdemo_page_run_started: function (monochrome, touring) {
    Module.page.runStarted(monochrome !== 0, touring !== 0);
  },
  skdemo_page_present: function (cells, row, col, cursorShown, displayOn, border, waits, touring) {
    Module.page.present({
      cells: HEAPU8.subarray(cells, cells + 4000),
      row: row, col: col, cursorShown: cursorShown !== 0, displayOn: displayOn !== 0,
      border: border, waits: waits, touring: touring !== 0,
    });
  },
  skdemo_page_take_key: function () {
    return Module.page.takeKey();
  },
  skdemo_page_keys_waiting: function () {
    return Module.page.keysWaiting() ? 1 : 0;
  },
  skdemo_page_wait_for_key: function (milliseconds) {
    Asyncify.handleSleep(function (wakeUp) { Module.page.waitForKey(milliseconds, wakeUp); });
  },
  skdemo_page_sleep: function (milliseconds) {
    Asyncify.handleSleep(function (wakeUp) { setTimeout(wakeUp, milliseconds); });
  },
  skdemo_page_tone: function (frequency, seconds) {
    Module.page.tone(frequency, seconds);
  },
  skdemo_page_printout: function (bytes, length) {
    Module.page.printout(HEAPU8.slice(bytes, bytes + length));
  },
  skdemo_page_run_ended: function (exitCode, report) {
    var text = UTF8ToString(report);
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.runEnded(exitCode, text, function (tour) { wakeUp(tour ? 1 : 0); });
    });
  },
});
