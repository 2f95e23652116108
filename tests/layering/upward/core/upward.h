// Core reaching up into the scenario model.
#pragma once
#include <vector>
#include "core/fc_string.h"
#include "core_texts.h"
#include "scenario/project_session.h"
