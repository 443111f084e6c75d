#include "ScoringFixture.h"
