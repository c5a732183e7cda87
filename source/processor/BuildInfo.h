#pragma once

namespace halvek
{
/** The commit the build comes from, as its About box shows it; "unknown" outside a git checkout. */
const char* buildCommit();
} // namespace halvek
