#pragma once
// SIGINT and SIGTERM for as long as the program runs: the handler only notes
// the signal, and the host, which polls it at every sync point and while it
// waits, ends the run at once and tidies up (music faded, window closed).
#include <csignal>

namespace host {

class StopSignals {
  public:
    StopSignals();   // installs the handlers; before SDL, which then keeps them
    ~StopSignals();  // puts the previous handlers back
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that arrived, or 0.
    static int pending();

  private:
    using Handler = void (*)(int);
    Handler previous_int_;
    Handler previous_term_;
};

}  // namespace host
