#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file of the project says its licence (SPDX-License-Identifier: MIT near its top),
# and the licence's own text is at the root. Usage: check_licence.sh SOURCE_DIR
set -euo pipefail
cd "$1"
grep -q "^MIT License" LICENSE || { echo "LICENSE is not the MIT licence"; exit 1; }
missing=()
while IFS= read -r -d '' f; do
  head -n 5 "$f" | grep -q "SPDX-License-Identifier: MIT" || missing+=("$f")
done < <(find src tests bench artwork translations packaging cmake -type f \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.py' -o -name '*.sh' -o -name '*.cmake' \
     -o -name CMakeLists.txt \) -print0)
if [ ${#missing[@]} -gt 0 ]; then
  echo "no SPDX-License-Identifier line in:"
  printf '  %s\n' "${missing[@]}"
  exit 1
fi
echo "every source file says its licence"
