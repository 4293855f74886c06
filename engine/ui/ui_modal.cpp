/*
 * Registers the field through which content names a modal's first button.
 */
#include "engine/ui/ui_modal.h"

#include "engine/content/type_info.h"

namespace engine {

void UIModal::Describe(TypeBuilder<UIModal>& t) { t.Field("firstSelected", &UIModal::firstSelected); }

}  // namespace engine
