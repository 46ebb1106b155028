"""DOSBox without a window or sound, for running our own DOS programs.

    with HeadlessDosbox() as box:
        box.add_file('X87PROOF.COM', path)
        box.run(['X87PROOF > OUT.TXT'])
        text = box.read('OUT.TXT')

Each box is a fresh temporary folder, mounted as drive C: (names 8.3).
The commands run in C: from a batch file, RUN.BAT, and DOSBox ends after
the last of them. Its settings files go to the folder too (HOME points there),
never to the user's own.
"""
import os
import shutil
import subprocess
import tempfile
from pathlib import Path

DOSBOX = os.environ.get('QV_DOSBOX', 'dosbox')


class HeadlessDosbox:
    def __init__(self, cycles='max'):
        self.cycles = cycles
        self.folder = None

    def __enter__(self):
        self.folder = Path(tempfile.mkdtemp(prefix='qv-dosbox-'))
        self.drive = self.folder / 'c'
        self.drive.mkdir()
        return self

    def __exit__(self, *exception):
        shutil.rmtree(self.folder, ignore_errors=True)

    def add_file(self, name, source):
        shutil.copyfile(source, self.drive / name)

    def write(self, name, data):
        (self.drive / name).write_bytes(data)

    def path(self, name):
        """The host's path of a DOS file, found without regard to case."""
        for entry in self.drive.iterdir():
            if entry.name.upper() == name.upper():
                return entry
        raise FileNotFoundError(f'no {name} on drive C:')

    def read(self, name):
        return self.path(name).read_bytes()

    def run(self, commands, timeout=120):
        """Runs `commands` in DOSBox and waits for it to end; returns its log."""
        conf = self.folder / 'run.conf'
        # The commands in a batch file of their own: DOSBox's AUTOEXEC holds
        # only a few kilobytes.
        (self.drive / 'RUN.BAT').write_bytes(''.join(f'{command}\r\n' for command in commands)
                                             .encode('ascii'))
        lines = ['[sdl]', 'output=surface', '[dosbox]', 'machine=vgaonly',
                 '[cpu]', f'cycles={self.cycles}', '[mixer]', 'nosound=true',
                 '[autoexec]', f'mount c "{self.drive}"', 'c:', 'CALL RUN.BAT', 'exit']
        conf.write_text('\n'.join(lines) + '\n')
        env = dict(os.environ, HOME=str(self.folder), SDL_VIDEODRIVER='dummy',
                   SDL_AUDIODRIVER='dummy')
        env.pop('XDG_CONFIG_HOME', None)
        done = subprocess.run([DOSBOX, '-conf', str(conf), '-noconsole'], env=env,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)
        log = done.stdout.decode(errors='replace') + done.stderr.decode(errors='replace')
        if done.returncode != 0:
            raise RuntimeError(f'DOSBox ended with status {done.returncode}:\n{log}')
        return log
