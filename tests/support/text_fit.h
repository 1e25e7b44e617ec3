#pragma once
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace testing_support {

/// Every label under `root` (shown or hidden) that is bound to a text key, checked in every
/// language of the package: one line per text that does not fit the label's box at the
/// label's font size (a shrink-to-fit label may go down to 60 % of it) or breaks a word in the
/// middle, naming the key, the
/// language, the node and both sizes. Also reports a shown label whose text did not follow
/// a language switch. The current language is the same afterwards.
std::vector<std::string> TextsThatDoNotFit(const engine::Node& root);

}  // namespace testing_support
