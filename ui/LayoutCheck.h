#pragma once
// A look at how a form's controls lie, with the text metrics of the form's view: visible controls
// of one container must not overlap (a control marked to lie over a picture may lie over one), and
// every text must fit its control. Form tests run it over the fake metrics; the real view runs it
// over the screen's fonts when asked.
#include <string>
#include <vector>

namespace noctara::ui {

class Form;

// One line per fault, naming the controls; empty when the form is sound.
std::vector<std::string> CheckLayout(const Form& form);

}  // namespace noctara::ui
