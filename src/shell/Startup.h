#pragma once

namespace shell {

// The entry procedure's work: prepares the platform and shows the login
// window. Returns false when the program cannot go on.
bool Main();

} // namespace shell
