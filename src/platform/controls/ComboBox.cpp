/*
 * Supplies the run-time class data that DECLARE_DYNAMIC declares for CComboBox.
 */
#include "platform/controls/ComboBox.h"

namespace plat {

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

}  // namespace plat
