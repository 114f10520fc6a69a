#include "manager_fixture.h"
