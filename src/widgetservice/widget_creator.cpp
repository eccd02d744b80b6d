#include <knuvcloudmodule/widget_creator.h>

KNuvCloudWidgetCreator::KNuvCloudWidgetCreator() = default;

KNuvCloudWidgetCreator::~KNuvCloudWidgetCreator() = default;
