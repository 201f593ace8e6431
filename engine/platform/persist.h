#pragma once
// Where the data directory's files are not on a disk of their own (the browser keeps them in
// memory), this hands what was last written to the platform's lasting storage. Called after each
// store commit; on the desktop, where files are on disk once written, it does nothing.
namespace engine {

void PersistFiles();

}  // namespace engine
