#pragma once

namespace platform {

// Hands memory that was freed back to the system. A long listing allocates and frees many
// small blocks (parsing, sorting); without this the freed pages stay with the process, and each
// refresh of a large folder would leave the program a little bigger.
void releaseFreedMemory();

}
