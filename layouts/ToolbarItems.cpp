#include "ToolbarItems.h"

#include "UIBarButtonItem.h"
#include "UIButton.h"
#include "UIToolbar.h"

void identifyToolbarItems(UIToolbar* toolbar,
                          std::initializer_list<std::pair<UIBarButtonItem*, QString>> items) {
    for (const auto& [item, identifier] : items) {
        item->setObjectName(identifier);
        if (UIButton* button = toolbar->buttonForItem(item)) {
            button->setAccessibilityIdentifier(identifier);
        }
    }
}
