#pragma once

#define KNUVCLOUDMODULE_EXPORT __attribute__((visibility("default")))
// For the members of an exported class that are no part of the interface.
#define KNUVCLOUDMODULE_NO_EXPORT __attribute__((visibility("hidden")))
