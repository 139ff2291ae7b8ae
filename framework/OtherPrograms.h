#pragma once
// What other programs may do to our windows, said once. Any program on the desktop may send
// or post messages to them: click our buttons, tick our check box, add, delete or retag the
// items of a list box, send the scale messages with pointers into its own memory. Windows
// lets it, and automation and accessibility tools do it on purpose. The program takes what
// reaches it as the user's doing, with these exceptions:
// - Once a way out (OK, Cancel, a close) is taken, it decides what is saved: commands and list
//   changes still queued before the end of the message loop are not carried out or saved.
// - While the box of the start is up over the settings dialog, or the picker's question about a
//   typed name over the picker, the user's input goes to the box: commands that reach the form
//   then are another program's, and are ignored.
// - A list item's data counts only where it is ours: it points at a name we loaded, whose text
//   the item shows, not deleted and taken once; any other item is read as the text it shows.
// - A message whose pointer only the system can fill is taken only as the system sends it:
//   posted scale messages are dropped, and sent ones count only from our own thread.

#include <windows.h>

// Whether the message being handled was sent from another thread or process, whose pointers
// may point anywhere.
inline bool SentFromAnotherThread() { return InSendMessageEx(nullptr) != ISMEX_NOSEND; }
