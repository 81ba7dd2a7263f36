#pragma once
// Feedback the player wrote, kept in the store until the feedback server has it. The
// rate-us popup adds a text; the online layer is the only sender: it takes the oldest
// record with Next(), sends it (the record's id with its text), and once the server has
// answered that it has the text, calls Confirm(id), which removes the record. So a text
// is never lost: it leaves the store only on the server's word, and every restart finds
// what is still waiting. And it is never sent twice: the sender sends one record at a
// time, and when a process dies between the server's answer and Confirm, the record is
// sent again under the same id, which the server keeps once.
//
// One text key of the store holds the list; each call is one write of it, so a killed
// process leaves the list as it was before or after the call. Main thread, while an
// engine exists.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FeedbackRecord {
  std::string id;    // 32 lower-case hexadecimal digits, random, stable across restarts
  std::string text;  // UTF-8, at most FeedbackOutbox::kTextLimit code points
};

namespace FeedbackOutbox {

// The store key of the list, a JSON array of {"id", "text"} objects, oldest first.
inline constexpr std::string_view kKey = "FeedbackOutbox";
// Code points of one text; a longer one is cut.
inline constexpr std::size_t kTextLimit = 1000;
// Records waiting at once; one more is refused until the sender has confirmed some.
inline constexpr std::size_t kMostWaiting = 20;

enum class Added { Kept, Empty, Full };

// Keeps `text` as the newest record: malformed UTF-8 and control characters (but line
// breaks and tabs) dropped, blanks at either end trimmed, cut to kTextLimit. Empty when
// nothing is left of it, Full when kMostWaiting records wait already; neither is kept.
Added Add(std::string_view text);
// Every record waiting, oldest first. A stored list that does not parse reads as empty
// (with one log line) and is replaced by the next Add.
std::vector<FeedbackRecord> Pending();
// The sender's hand-off: the oldest record waiting, or none.
std::optional<FeedbackRecord> Next();
// The server has the record `id`: it leaves the list. False when no record has that id
// (confirmed already), which changes nothing.
bool Confirm(std::string_view id);

}  // namespace FeedbackOutbox
