// Test doubles belong to tests.
#include "registry/definition_file.h"
#include "core/testing/fake_clock.h"
