/*
 * Defines the creator's constructor and destructor out of line, both defaulted.
 */
#include "widgetservice/widget_creator.h"

KNuvCloudWidgetCreator::KNuvCloudWidgetCreator() = default;

KNuvCloudWidgetCreator::~KNuvCloudWidgetCreator() = default;
