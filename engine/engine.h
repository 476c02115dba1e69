#pragma once
// Everything the game uses of the engine.
#include "engine/actions.h"
#include "engine/application.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/picture.h"
#include "engine/progress_bar.h"
#include "engine/types.h"
