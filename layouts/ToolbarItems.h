#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class UIBarButtonItem;
class UIToolbar;

// Names each item of a toolbar and gives the button showing it the same accessibility
// identifier, so that tests and the demo tour find it.
void identifyToolbarItems(UIToolbar* toolbar,
                          std::initializer_list<std::pair<UIBarButtonItem*, QString>> items);
