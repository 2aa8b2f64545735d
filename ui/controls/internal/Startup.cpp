// Start-up work of the interface kit, run by a static initialiser before main: every text field
// reports its backspaces. This object is kept out of the library's archive (where a member
// nobody refers to is not linked) and put on the link line of every program that links it.
#include "ui/controls/UITextFieldDeleteBackWard.h"

namespace {

[[maybe_unused]] const bool installed = [] {
    UITextFieldDeleteBackWard::install();
    return true;
}();

} // namespace
