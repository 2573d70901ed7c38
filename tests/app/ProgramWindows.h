#pragma once
// The program's three windows, created as its entry creates them, with the main window shown
// and active. The modal boxes show for real (no test hooks).

namespace apptest {

class ProgramWindows {
  public:
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;
};

}  // namespace apptest
