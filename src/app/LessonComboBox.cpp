/*
 * Gives the combo box its runtime class, so that it can be created dynamically.
 */
#include "app/LessonComboBox.h"

using plat::CComboBox;

IMPLEMENT_DYNCREATE(CORVLessonComboBox, CComboBox)
