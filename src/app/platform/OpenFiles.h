#pragma once
// Room for many connections at once: on systems that limit the files (and sockets) a program may
// hold open, the limit is raised towards what is wanted, within what the system allows.
namespace qv {

// The limit after the attempt (a large number where the system sets none of its own).
int raiseOpenFileLimit(int wanted);

}  // namespace qv
