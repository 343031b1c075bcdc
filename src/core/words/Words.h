#pragma once
// Every number-word routine of the amount in words.
#include "core/words/Arabic.h"
#include "core/words/English.h"
#include "core/words/FrenchGerman.h"
#include "core/words/Indian.h"
#include "core/words/Portuguese.h"
#include "core/words/Russian.h"
#include "core/words/Spanish.h"
