/*
 * Holds the choices in a function-local static, built on first use.
 */
#include "screens/essentials/BasicSimsChoices.h"

BasicSimsChoices& BasicSimsShared() {
  static BasicSimsChoices choices;
  return choices;
}

void ForgetBasicSimsChoices() { BasicSimsShared() = BasicSimsChoices{}; }
