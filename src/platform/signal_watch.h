#pragma once
// The signals a terminal run listens for. The handlers only note the signal and
// wake the key wait through a pipe; everything else happens in the key wait.
namespace formsmith {

class SignalWatch {
 public:
  // Catches SIGINT, SIGTERM, SIGHUP and SIGWINCH until destroyed (one watch at a
  // time per process); the handlers it replaces come back afterwards.
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable after any watched signal, until clearWake().
  int wakeFd() const;
  void clearWake();

  // The first signal that asked the run to end, or 0.
  int endSignal() const;
  // Whether the window size changed since the last call.
  bool takeResize();
};

}  // namespace formsmith
