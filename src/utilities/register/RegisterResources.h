// The registration-page opener's own resources, compiled into it from register.rsrc.
#pragma once

// Registers the dialogs and strings; false (traced) when the source is malformed.
bool LoadRegisterResources();
