# A job-control shell of one job, for the end-to-end scripts: runs the command in
# a process group of its own as the terminal's foreground group, as an interactive
# shell runs a job, so that the job can stop (a group whose parent is outside the
# session, as under tmux, is never stopped) and be continued. It touches no
# terminal mode, so what the terminal holds while the job is stopped is what the
# job left. Exits with the job's status.
use strict;
use POSIX qw(:sys_wait_h setpgid tcsetpgrp getpgrp);

$SIG{TTOU} = 'IGNORE';
my $pid = fork() // die "fork: $!";
if ($pid == 0) {
  setpgid(0, 0);
  tcsetpgrp(0, $$);
  $SIG{TTOU} = 'DEFAULT';
  exec(@ARGV) or exit 127;
}
setpgid($pid, $pid);
tcsetpgrp(0, $pid);
my $status = 0;
while (waitpid($pid, WUNTRACED) == $pid) {
  $status = ${^CHILD_ERROR_NATIVE};
  last unless WIFSTOPPED($status);
}
tcsetpgrp(0, getpgrp());
exit(WIFEXITED($status) ? WEXITSTATUS($status) : 128 + WTERMSIG($status));
