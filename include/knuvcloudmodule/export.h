#pragma once

#define KNUVCLOUDMODULE_EXPORT __attribute__((visibility("default")))
