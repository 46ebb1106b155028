"""The x87 proof: X87PROOF.COM in DOSBox against the host's build of the
same source. Their outputs must be the same bytes.

    run_proof.py X87PROOF.COM HOST_PROGRAM
"""
import difflib
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from dosbox import Batch, Session  # noqa: E402


def main():
    dos_program, host_program = sys.argv[1:3]
    host = subprocess.run([host_program], stdin=subprocess.DEVNULL, capture_output=True,
                          check=True, timeout=60).stdout
    with Session() as session:
        session.copy('X87PROOF.COM', dos_program)
        statuses = session.run(Batch().run('proof', 'X87PROOF > OUT.TXT'), deadline=120)
        dos = session.read('OUT.TXT')
        failed = statuses.get('proof') != '0'

    print(f'host: {len(host)} bytes, DOS: {len(dos)} bytes')
    if failed:
        print('X87PROOF.COM ended with a failure status (a write to OUT.TXT failed)')
    if dos == host:
        print('the same bytes')
        return 1 if failed else 0
    host_lines = host.decode('latin-1').splitlines()
    dos_lines = dos.decode('latin-1').splitlines()
    differing = [line for line in difflib.unified_diff(host_lines, dos_lines, 'host', 'DOS',
                                                       n=0, lineterm='')]
    changed = sum(1 for line in differing if line.startswith('+') and not line.startswith('+++'))
    print(f'{changed} lines differ (- host, + DOS):')
    for line in differing[:80]:
        print(line)
    if len(differing) > 80:
        print(f'... and {len(differing) - 80} lines of difference more')
    return 1


if __name__ == '__main__':
    sys.exit(main())
