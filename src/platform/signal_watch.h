#pragma once
// The signals a terminal run listens for. The handlers only note the signal and
// wake the key wait through a pipe; everything else happens in the key wait.
namespace formsmith {

class SignalWatch {
 public:
  // Catches SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP and SIGCONT until destroyed
  // (one watch at a time per process); the handlers it replaces come back afterwards.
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
  // Whether a SIGTSTP asked the run to stop since the last call.
  bool takeSuspend();
  // Whether the process was continued (SIGCONT) since the last call.
  bool takeContinued();
};

}  // namespace formsmith
