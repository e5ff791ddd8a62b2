#ifndef VARNEL_APP_STARTUP_H
#define VARNEL_APP_STARTUP_H

/// Runs the whole program: start-up sequence, event loop, exit sequence. Returns the exit code.
int runVarnel(int argc, char* argv[]);

#endif
