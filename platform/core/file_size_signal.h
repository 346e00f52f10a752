#pragma once
// Past the process's file-size limit (ulimit -f) a write would otherwise end
// the program with SIGXFSZ, losing the unsaved work and leaving its temporary
// file behind. Every program and tool calls this at its start: the write then
// fails with EFBIG, which the writers report and clean up after like any other.
void TvxIgnoreFileSizeSignal();
